#pragma once

#include "net/FetchFailure.h"

#include <QByteArray>
#include <QString>

// The outcome of a request: an answer of a server, whatever its status, or a failure.
struct FetchResult
{
    FetchFailure failure;
    QByteArray body;
    int httpStatus = 0;
    QString contentType; // as sent, parameters included

    bool answered() const { return failure.kind == FetchFailure::None; }
};
