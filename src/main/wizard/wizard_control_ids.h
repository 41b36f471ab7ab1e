#pragma once
// Control ids of the wizard window: stable, so that automation and tests find each control by its id.
namespace holter::main::ids {

inline constexpr int BG = 100;
inline constexpr int RichEdit1 = 101;
inline constexpr int InsatallPages = 102;
// Pages: tsStart + page number.
inline constexpr int tsStart = 110;

inline constexpr int MemoStart = 200;
inline constexpr int BtnCancel = 201;
inline constexpr int BtnStartNext = 202;

inline constexpr int MemoInputPath = 210;
inline constexpr int PnlPath = 211;
inline constexpr int ePath = 212;
inline constexpr int BtnSelectPath = 213;
inline constexpr int BtnCancel2 = 214;
inline constexpr int BtnInputPathNext = 215;

inline constexpr int MemoInputComponents = 220;
inline constexpr int RzPanel13 = 221;
inline constexpr int CBWindows = 222;
inline constexpr int CbDriverInstal = 223;
inline constexpr int BtnCancel4 = 224;
inline constexpr int BtnInsatall = 225;
inline constexpr int BtnInputComponentsBack = 226;

inline constexpr int LogList = 230;
inline constexpr int BtnExit = 231;

inline constexpr int MemoCancel = 240;
inline constexpr int BtnExitCancel = 241;

inline constexpr int MemoChangeFontSize = 250;
inline constexpr int BtnExitOnChangefont = 251;
inline constexpr int BtnChangeFont = 252;

// Button strips: strip of page n is StripBase + n.
inline constexpr int StripBase = 260;

}  // namespace holter::main::ids
