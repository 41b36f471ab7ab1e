#pragma once
// The numbers of the program's string table (resources/install.rc) that the installer reads, by what each
// text is. A distributor changes the texts in the table; the numbers stay.
namespace holter::installation {

inline constexpr int kFolderNameResource = 0;       // the suite's folder name: "C:\" + it is the default folder
inline constexpr int kProductNameResource = 1;      // the product's name: shortcut, programs list, brand
inline constexpr int kProductKindResource = 2;      // what the product is: the shortcut's description
inline constexpr int kMainProgramResource = 4;      // the suite's main program in the installation folder
inline constexpr int kPublisherResource = 22;       // the supplier, as the programs list names the publisher

}  // namespace holter::installation
