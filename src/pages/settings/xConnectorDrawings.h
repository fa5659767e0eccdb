#pragma once
// The connector drawings of the pin-assignment pages, painted by the program
// itself: the connector panel of each model and the faces of its connectors
// with their pin numbers. Plain schematic pictures on a white ground, the same
// at every call.
//
// GUI thread only (QPixmap).

#include <QPixmap>

namespace xConnectorDrawings {

// K765 and R310: the 12-pin power/data connector, NMEA 2000 and USB.
QPixmap panelK765();
// The 12-pin connector's face: pins 1-11 in a ring, 12 in the centre.
QPixmap face12Pin();
// T57X: power/USB, data, GPS and VHF connectors.
QPixmap panelT57x();
// The 7-pin power/USB connector's face.
QPixmap face7Pin();
// The 18-pin data connector's face.
QPixmap face18Pin();

} // namespace xConnectorDrawings
