// libFuzzer target for the two files of one name per line: the catalogue list and the user's
// ingredients (chosen at build time with VORELLO_FUZZ_INGREDIENTS). Reading any bytes, writing
// what was read and reading again gives the same names and the kept lines byte for byte, and a
// second write changes nothing.
#include "FuzzCheck.h"
#include "catalogue/CatalogueFile.h"
#include "editor/UserIngredientsFile.h"

#include <cstdint>

namespace {

const NameListFile& file()
{
#ifdef VORELLO_FUZZ_INGREDIENTS
    return UserIngredientsFile::file();
#else
    return CatalogueFile::file();
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    NameListFile::Content read = file().parse(bytes);
    read.inFile = true;
    // Unchanged names: the file keeps its own bytes.
    check(file().toBytes(read.names, read) == bytes, "unchanged names change the file");

    // Written anew, as after any change of the list.
    NameListFile::Content source = read;
    source.inFile = false;
    const QByteArray written = file().toBytes(read.names, source);
    NameListFile::Content again = file().parse(written);
    check(again.names == read.names, "names differ after a write");
    check(again.keptLines == read.keptLines, "kept lines differ after a write");
    // Every name line goes back with the bytes it had.
    const QList<QByteArray> lines = TextLines::splitBytes(written);
    const QList<QByteArray> original = TextLines::splitBytes(bytes);
    for (qsizetype i = 0; i < read.names.size(); ++i)
        check(lines.value(i + 1) == original.value(i + 1), "a name's bytes changed");
    again.inFile = false;
    check(file().toBytes(again.names, again) == written, "a second write differs");
    return 0;
}
