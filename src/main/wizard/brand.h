#pragma once
// Which brand this build carries: set once when the wizard window is created (string resource 1 equal
// to the second brand's name, ignoring letter case) and read by the settings step of the installation.
namespace holter::main {

inline bool SecondBrand = false;

}  // namespace holter::main
