/*
 * Reads how an existing XML file is encoded and turns the DOM's UTF-8 text back into bytes of that
 * same form. xml_file_form must see the file's bytes before the DOM rewrites it, because its
 * result is the only record of the encoding, the mark and the declaration. xml_file_bytes later
 * puts that saved declaration in front of the DOM's text and encodes the result.
 */
#include "main/installation/release_info/xml_file_encoding.h"

#include <stdexcept>

#include "common/ini/ini_text.h"

namespace holter::installation {

namespace {

namespace ini = common::ini;

std::string lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The XML declaration at the very start of `text`, through its "?>"; empty when there is none.
std::string_view declaration_of(std::string_view text) {
    // A blank must follow "<?xml", so "<?xml-stylesheet" is not taken for a declaration; without a
    // closing "?>" the file counts as having none.
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !is_xml_space(text[5])) return {};
    const size_t end = text.find("?>");
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 2);
}

// The value of the declaration's encoding pseudo-attribute; empty when it names none.
std::string declared_encoding(std::string_view declaration) {
    // For `encoding = 'cp1251'` the index moves past the word and any blanks to '=', then past
    // blanks to the quote; the next quote of the same kind ends the value.
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < declaration.size() && is_xml_space(declaration[at])) ++at;
    if (at >= declaration.size() || declaration[at] != '=') return {};
    ++at;
    while (at < declaration.size() && is_xml_space(declaration[at])) ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    const size_t end = declaration.find(declaration[at], at + 1);
    return end == std::string_view::npos ? std::string{} : std::string(declaration.substr(at + 1, end - at - 1));
}

ini::FileEncoding utf16(bool big_endian) { return big_endian ? ini::FileEncoding::Utf16Be : ini::FileEncoding::Utf16Le; }

// The first characters of UTF-16 bytes as UTF-8, enough to hold a declaration.
std::string utf16_head(std::string_view bytes, bool big_endian) {
    return ini::utf16_to_utf8(ini::decode(bytes.substr(0, 1024), utf16(big_endian)));
}

// UTF-16 always starts with its byte-order mark.
std::string as_utf16(std::string_view text, bool big_endian) {
    return *ini::encode(u"\uFEFF" + ini::utf8_to_utf16(text), utf16(big_endian));
}

std::string as_windows_1251(std::string_view text) {
    const std::u16string units = ini::utf8_to_utf16(text);
    std::string bytes;
    bytes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        // A high surrogate (D800–DBFF) followed by a low one (DC00–DFFF) is one character above
        // U+FFFF, which windows-1251 cannot hold, so it goes straight to a reference.
        const bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (!pair) {
            if (const auto encoded = ini::encode(std::u16string_view(&units[i], 1), ini::FileEncoding::Ansi)) {
                bytes += *encoded;
                continue;
            }
        }
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as &#128512;;
        // a lone unit that the code page rejects is written by its own value.
        const char32_t code = pair ? 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00) : units[i];
        bytes += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
        if (pair) ++i;
    }
    return bytes;
}

}  // namespace

XmlFileForm xml_file_form(std::string_view bytes) {
    XmlFileForm form;
    std::string head;
    // A UTF-8 mark is cut off before the declaration is searched but remembered, so that
    // xml_file_bytes writes it back.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        form.byte_order_mark = true;
        head = std::string(bytes.substr(3, 512));
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with(std::string_view("<\0?\0", 4))) {
        form.encoding = XmlEncoding::Utf16Le;
        head = utf16_head(bytes.substr(bytes.starts_with("\xFF\xFE") ? 2 : 0), false);
    } else if (bytes.starts_with("\xFE\xFF") || bytes.starts_with(std::string_view("\0<\0?", 4))) {
        form.encoding = XmlEncoding::Utf16Be;
        head = utf16_head(bytes.substr(bytes.starts_with("\xFE\xFF") ? 2 : 0), true);
    } else {
        head = std::string(bytes.substr(0, 512));
    }
    form.declaration = std::string(declaration_of(head));
    if (form.encoding != XmlEncoding::Utf8) {
        form.byte_order_mark = true;  // UTF-16 is written with its mark, which XML asks for
        return form;
    }
    const std::string named = declared_encoding(form.declaration);
    const std::string name = lower_ascii(named);
    // Names are compared in lower case, but the exception quotes the name as the file wrote it.
    if (name.empty() || name == "utf-8") return form;
    if (name == "windows-1251" || name == "cp1251") {
        form.encoding = XmlEncoding::Windows1251;
        return form;
    }
    if (name == "utf-16" || name == "unicode") {
        form.encoding = XmlEncoding::Utf16Le;
        form.byte_order_mark = true;
        return form;
    }
    throw std::runtime_error("кодировка файла \"" + named + "\" не поддерживается");
}

std::string xml_file_bytes(std::string_view DocumentText, const XmlFileForm& form) {
    std::string text = form.declaration;
    // The DOM's declaration is cut only when its text starts with one; otherwise the saved
    // declaration, possibly empty, is simply put in front.
    text += DocumentText.substr(declaration_of(DocumentText).size());
    switch (form.encoding) {
        case XmlEncoding::Utf16Le:
            return as_utf16(text, false);
        case XmlEncoding::Utf16Be:
            return as_utf16(text, true);
        case XmlEncoding::Windows1251:
            return as_windows_1251(text);
        case XmlEncoding::Utf8:
            break;
    }
    // UTF-8 gets its mark back only when the original file had one.
    return form.byte_order_mark ? "\xEF\xBB\xBF" + text : text;
}

}  // namespace holter::installation
