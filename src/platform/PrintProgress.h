#pragma once

// How far a print job has come, and the user's way to stop it.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // pagesDone of pageCount pages are drawn. False when the user has asked to stop: the job
    // then ends without beginning another page.
    virtual bool pagePrinted(int pagesDone, int pageCount) = 0;
};
