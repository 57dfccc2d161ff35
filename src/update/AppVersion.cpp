/*
 * Builds the running version from the build's product constants, decoding the texts as UTF-8.
 */
#include "update/AppVersion.h"

#include "update/ProductInfo.h"

AppVersion AppVersion::running()
{
    return { ProductInfo::majorVersion, ProductInfo::minorVersion, ProductInfo::bugVersion,
        QString::fromUtf8(ProductInfo::shortVersion), QString::fromUtf8(ProductInfo::longVersion) };
}
