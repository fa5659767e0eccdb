/*
 * Maps the configured brand, and for the icon also the connected product type, to a resource path
 * and decodes the image there; a brand without its own pictures gets no logo but still an icon.
 */
#include "app/qManufacture.h"

#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"

#include <QImageReader>

QString qManufacture::logoPath(int brand)
{
    switch (brand) {
    case xZarnAppConfig::Brand_Zarn: return QStringLiteral(":/icon/ZARN_logo.jpg");
    case xZarnAppConfig::Brand_Sorvan: return QStringLiteral(":/icon/Sorvan_logo.png");
    case xZarnAppConfig::Brand_Brannoc: return QStringLiteral(":/icon/Brannoc_logo.png");
    default: return QString();
    }
}

QString qManufacture::iconPath(int brand, int productType)
{
    switch (brand) {
    case xZarnAppConfig::Brand_Zarn: return QStringLiteral(":/icon/ZARN_icon.png");
    case xZarnAppConfig::Brand_Sorvan: return QStringLiteral(":/icon/Sorvan_icon.png");
    case xZarnAppConfig::Brand_Brannoc: return QStringLiteral(":/icon/Brannoc_icon.png");
    default: break;
    }
    // Reached only by brands without their own icon; product type 1, for example, gives the AtoN
    // triangle.
    if (xZarnProductTable::isAtoN(productType))
        return QStringLiteral(":/icon/AtoN_RedTriangle");
    return QStringLiteral(":/icon/AIS_RedTriangle");
}

QImage qManufacture::getBrandLogo()
{
    return load(logoPath(xZarnAppConfig::getBrand()));
}

QImage qManufacture::getBrandIcon()
{
    return load(iconPath(xZarnAppConfig::getBrand(), xZarnDeviceInfo::productType()));
}

QImage qManufacture::load(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // The reader then ignores the suffix, so a picture whose extension does not match its content
    // still loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
