// The papers and paper bins of a printer. What a driver does not tell about its papers comes from built-in lists.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/win32.h"

inline constexpr int kPaperNameLength = 64;
inline constexpr int kBinNameSize = 40;

struct Paper {
    int id = 0;
    SIZE size{};  ///< Width and length in 0.1 mm.
    char name[kPaperNameLength + 1] = "";
};

struct PaperList {
    std::vector<Paper> papers;  ///< Empty when they cannot be read.
    bool customSize = false;    ///< The driver also takes user-defined sizes.
};

/// What a driver says about its papers. Any of the parallel lists may be empty.
struct DriverPapers {
    struct Name {
        char text[kPaperNameLength];  ///< Not terminated when it is full.
    };

    std::vector<uint16_t> ids;
    std::vector<SIZE> sizes;
    std::vector<Name> names;
};

PaperList PrnGetPapers(const char* printer);

/// Fills the gaps in a driver's answer from the built-in lists.
PaperList PrnCompletePapers(const DriverPapers& driver);

/// The length of the driver's id list, else of the built-in one.
int PrnPaperCount(const char* printer);

struct BinName {
    char text[kBinNameSize] = "";
};

/// "Default:" with the current bin, then the driver's bins. Empty when they cannot be read.
std::vector<BinName> PrnGetBins(const char* printer);

/// Whether entry `bin` of that list is fed by hand; nothing when the bins cannot be read.
std::optional<bool> PrnBinIsManual(const char* printer, int bin);
