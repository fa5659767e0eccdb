#pragma once
// Which product is connected: recognised from the model code of the device's
// VER reply, and the hand-off of each proprietary reply to that product's
// settings model.
//
// The product type is one atomic number that the pages read through its
// getter; the detection and the hand-off hold no lock of their own and call
// the models (and the common-sentence store) one after the other. What each product
// is and does is a row of xZarnProductTable.

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

class xPZRNPar;

class xZarnDeviceInfo
{
public:
    enum ProductType : int32_t {
        Product_None = 0,
        Product_Velko = 1, // VELKO AtoN variant
        Product_T57X = 2,  // T57X AtoN station (T573, T571)
        Product_K765 = 3,  // K765 family Class B transponder
        Product_R310 = 4,
        Product_K740 = 5,
    };

    // The product types that mark the K765 family, tried in this order.
    static constexpr std::array<std::string_view, 11> K765_ModelCode = {
        "K765", "K745", "K790", "Q37", "TRUX-820", "Brannoc-AIS-SO", "Brannoc-AIS", "P6200", "Sorvan-AIS",
        "AIS-B-CS", "AIS-B-SO"};

    xZarnDeviceInfo() = delete;

    // Recognises the product from the VER model code; a code that matches no
    // product leaves the previous type. True when a product was recognised.
    static bool updatebyNmeaVER();
    // Hands a "$PZRN" reply with status "R" to the current product's model;
    // true when the reply was the model's and has been stored.
    static bool updateByPZRN(const xPZRNPar& par);
    static bool isAisAtoN();
    // The R310 and the K740 list settings in a static-data text block (no
    // sentence, no checksum), which their pages read line by line as it
    // comes; every other product takes settings from sentences only.
    static bool listsStaticData(int32_t product);
    static void reset();

    // The connected product (Product_None while none is recognised).
    static int32_t productType() { return m_ProductType.load(); }
    // Takes a product as connected, as recognising its VER reply does; for a
    // product known without that reply.
    static void setProductType(int32_t type) { m_ProductType = type; }

private:
    static std::atomic<int32_t> m_ProductType;
};
