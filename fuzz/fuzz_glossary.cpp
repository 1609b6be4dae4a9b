// Any bytes as the glossary file: every line listed once, in order, with empty items between
// entries only.
#include "core/course/TextFile.h"
#include "core/glossary/Glossary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        TextFile::decodeLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList items = GlossaryItems(lines);
    qsizetype item = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (item < items.size() && items[item] != lines[n]) {
            if (n == 0 || !items[item].isEmpty()) std::abort();
            ++item; // the empty item before an entry
        }
        if (item >= items.size() || items[item] != lines[n]) std::abort();
        ++item;
    }
    if (item != items.size()) std::abort();
    return 0;
}
