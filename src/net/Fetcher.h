#pragma once

#include "net/FetchRequest.h"
#include "net/FetchResult.h"

#include <functional>

// What the network module does: one request at a time, with Qt's normal certificate checking,
// no cookies sent or kept and nothing cached. WebFetch is its one user.
class Fetcher
{
public:
    using Done = std::function<void(const FetchResult&)>;

    virtual ~Fetcher() = default;

    // Starts `request`, dropping any earlier one. `done` is called exactly once, from the event
    // loop after get() has returned, and never after cancel() or destruction.
    virtual void get(const FetchRequest& request, Done done) = 0;
    virtual void cancel() = 0;
};

// The module's one entry point: a new fetcher, owned by the caller.
inline constexpr const char* createFetcherSymbol = "vorello_create_fetcher";
using CreateFetcher = Fetcher* (*)();
