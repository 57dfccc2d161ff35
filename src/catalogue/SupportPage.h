#pragma once

// The order page through which users support the maker, opened by "Support Tellwick".
namespace SupportPage {

inline constexpr char Address[] = "https://store.kagi.com/cgi-bin/store.cgi?storeID=TELLWICK_VORELLO&lang=en";

} // namespace SupportPage
