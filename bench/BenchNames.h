// Distinct upper-case Turkish names for the benchmark schools: n written in base ten with a syllable per
// digit ("KA", "ME", "Lİ", ...), so every number gives another name and the Turkish letters are exercised.
#pragma once

#include <QString>

namespace torvik::bench {

inline QString syllableName(int n) {
    static const char* const syllables[] = {"KA", "ME", "Lİ", "SU", "TO", "RA", "Çİ", "NU", "ŞE", "BO"};
    QString s;
    do {
        s += QString::fromUtf8(syllables[n % 10]);
        n /= 10;
    } while (n);
    return s;
}

} // namespace torvik::bench
