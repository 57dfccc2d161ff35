/*
 * One settings object is shared process-wide and built from the built-in values on the first call
 * to current(). Tests change it in place, and reset() restores it.
 */
#include "update/UpdateCheckSettings.h"

#include "update/ProductInfo.h"

UpdateCheckSettings& UpdateCheckSettings::current()
{
    static UpdateCheckSettings settings = builtIn();
    return settings;
}

void UpdateCheckSettings::reset()
{
    current() = builtIn();
}

UpdateCheckSettings UpdateCheckSettings::builtIn()
{
    UpdateCheckSettings settings;
    settings.address = QUrl(QString::fromUtf8(ProductInfo::updateAddress));
    settings.running = AppVersion::running();
    return settings;
}
