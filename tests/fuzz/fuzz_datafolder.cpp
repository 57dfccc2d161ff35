// libFuzzer target for the remembered data folder ("vorello-DataFolder.txt"). Reading any bytes
// and writing what was read gives a file that reads back as the same folder and the same kept
// lines, and that a second write does not change.
#include "FuzzCheck.h"
#include "storage/DataFolderChoice.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DataFolderChoice::Remembered read = DataFolderChoice::parse(bytes);
    if (read.status != DataFolderChoice::Remembered::Status::Read)
        return 0;
    const QByteArray written = DataFolderChoice::toBytes(read.path, read.keptLines);
    const DataFolderChoice::Remembered again = DataFolderChoice::parse(written);
    check(again.status == DataFolderChoice::Remembered::Status::Read, "a written file is not ours");
    check(again.path == read.path, "the folder differs after a write");
    check(again.keptLines == read.keptLines, "kept lines differ after a write");
    check(DataFolderChoice::toBytes(again.path, again.keptLines) == written, "a second write differs");
    return 0;
}
