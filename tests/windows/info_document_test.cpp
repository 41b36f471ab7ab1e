// The supplier document INFO as the wizard's rich-text box shows it: streamed into a RichEdit control of
// Msftedit.dll as RTF, its Russian text must come out as written, with no fallback characters.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/handles.h"

namespace {

// The RTF bytes to stream and how many of them ReadRtf has already handed over; offset never
// passes bytes.size().
struct Source {
    std::string bytes;
    std::size_t offset = 0;
};

// EM_STREAMIN calls this again and again, each time asking for up to wanted bytes. It copies the
// next slice and reports its size in *given; a size of 0 ends the stream, and returning 0 reports
// no error.
DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<Source*>(cookie);
    // The count is whichever is smaller, the request or what remains. For 5000 bytes read 4096 at
    // a time, the calls give 4096, then 904, then 0.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(wanted), source->bytes.size() - source->offset);
    std::memcpy(buffer, source->bytes.data() + source->offset, count);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

}  // namespace

TEST(InfoDocument, RichEditShowsTheRussianTextAsWritten) {
    std::ifstream in(std::filesystem::path(HOLTER_TEST_DATA) / ".." / ".." / "resources" / "info.rtf", std::ios::binary);
    Source source{std::string(std::istreambuf_iterator<char>(in), {})};
    // An empty read means the file is missing or empty, and then the text checks below would prove
    // nothing.
    ASSERT_FALSE(source.bytes.empty());

    // Declared before box, so it is destroyed after the window of the class that loading this DLL
    // registers.
    holter::win32::LibraryModule richedit(LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    ASSERT_TRUE(richedit);
    holter::win32::WindowHandle box(CreateWindowExW(0, MSFTEDIT_CLASS, L"", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0,
                                                    282, 441, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(box);
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadRtf};
    // SF_RTF makes the control parse the bytes as RTF, so escapes and code-page text are decoded
    // rather than shown as they stand.
    SendMessageW(box.get(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    ASSERT_EQ(stream.dwError, 0u);

    wchar_t text[4096] = {};
    // Code page 1200 copies the text out as UTF-16. The first field is the buffer size in bytes,
    // 4096 × 2 = 8192.
    GETTEXTEX get{sizeof text, GT_USECRLF, 1200 /* UTF-16 */, nullptr, nullptr};
    SendMessageW(box.get(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text));
    const std::wstring shown(text);
    for (const wchar_t* expected : {L"Сведения о поставщике", L"Поставщик:", L"Почтовый адрес:", L"Телефон:", L"Факс:",
                                    L"«Ордалин»"})
        EXPECT_NE(shown.find(expected), std::wstring::npos) << "a line of the document is missing";
    EXPECT_EQ(shown.find(L'?'), std::wstring::npos) << "an escape fell back to its replacement character";
    EXPECT_EQ(shown.find(L"\\u"), std::wstring::npos) << "an escape shows as text";
}
