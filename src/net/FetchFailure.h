#pragma once

#include <QString>

struct FetchRequest;

// Why a request brought no answer.
struct FetchFailure
{
    enum Kind : int
    {
        None = 0,
        NoNetwork, // no connection, or the server's name is unknown
        Refused,
        ClosedEarly, // closed before the status line
        TimeLimit,
        Certificate,
        RedirectToHttp,
        TooManyRedirects,
        SchemeRefused, // the address is not of the request's schemes
        RedirectElsewhere, // to an address not of the request's schemes
        TooLarge,
        BrokenOff, // the connection closed after the status line, before the whole body came
        Undecodable, // a compressed body that is damaged, or of an encoding not asked for
        ModuleMissing,
        Other
    };

    Kind kind = None;
    // The QNetworkReply::NetworkError behind it (QNetworkReply::TimeoutError for the time
    // limit), or 0 when the network was not asked.
    int networkError = 0;
    QString detail; // Qt's own description, when there is one

    // The reason as the end of a sentence ("the server refused the connection."), with the
    // request's limits where they are the reason.
    QString reason(const FetchRequest& request) const;
};
