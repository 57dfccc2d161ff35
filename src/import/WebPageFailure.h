#pragma once

// Why a web page could not be fetched, as the network module reports it to WebPageClient.
namespace WebPageFailure {

enum Kind : int
{
    NoNetwork = 1, // no connection, or the server's name is unknown
    Refused,
    ClosedEarly,
    TimeLimit,
    Certificate,
    RedirectToHttp,
    TooManyRedirects,
    RedirectElsewhere, // to a scheme other than http and https
    TooLarge,
    Other
};

} // namespace WebPageFailure
