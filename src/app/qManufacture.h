#pragma once
// The brand's pictures: the logo of the splash and the About dialog, and the
// icon of the application and its main window. The neutral brand (3) has no
// logo, and its icon follows the connected product: the AtoN triangle for the
// AtoN stations (product types 1 and 2), the AIS triangle otherwise.
//
// A picture that is missing or cannot be read gives a null image; nothing is
// reported. The format is taken from the content (two icons have no file
// extension).

#include <QImage>
#include <QString>

class qManufacture
{
public:
    qManufacture() = delete;

    // Resource paths; empty when the brand has no logo.
    static QString logoPath(int brand);
    static QString iconPath(int brand, int productType);

    // For the configured brand and the connected product.
    static QImage getBrandLogo();
    static QImage getBrandIcon();

    // The image at a path; null for an empty path or one that yields none.
    static QImage load(const QString& path);
};
