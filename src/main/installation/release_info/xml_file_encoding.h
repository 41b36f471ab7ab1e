#pragma once
// The bytes of an XML file in the encoding that the file itself declares. The DOM hands out its document
// as Unicode text; written as UTF-8 under a declaration of windows-1251 or UTF-16 (as Wine's MSXML saves
// it) the file would no longer load or would read as mojibake, so the installer encodes it itself.
#include <string>
#include <string_view>

namespace holter::installation {

enum class XmlEncoding { Utf8, Utf16Le, Utf16Be, Windows1251 };

// How an existing XML file is written: its encoding, whether it starts with a byte-order mark, and its
// XML declaration as UTF-8 text (empty when it has none).
struct XmlFileForm {
    XmlEncoding encoding = XmlEncoding::Utf8;
    bool byte_order_mark = false;
    std::string declaration;
};

// The form of the file's bytes: a byte-order mark decides UTF-16 and UTF-8; otherwise the declaration's
// encoding (letter case ignored: UTF-8, UTF-16, windows-1251); UTF-8 when it names none. Throws
// std::runtime_error naming an encoding that the installer cannot write.
XmlFileForm xml_file_form(std::string_view bytes);

// The document text (UTF-8, as the DOM gives it) as the bytes of a file of that form: the file's own
// declaration in place of the one the DOM wrote (which may lack the encoding), the byte-order mark kept
// (UTF-16 always has one), and in windows-1251 every character that it cannot hold written as a character
// reference (&#N;).
std::string xml_file_bytes(std::string_view DocumentText, const XmlFileForm& form);

}  // namespace holter::installation
