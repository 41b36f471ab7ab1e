/*
 * Wraps one MSXML DOM document behind the XmlDocument port. Load creates and fills the COM object.
 * SelectElement picks a current node by query, ChildValue and SetChildValue read and write the
 * text of that node's children, and DocumentText returns the whole document. Objects holds the
 * document and the current node as ComPtr members, so both are released with the instance. Child
 * calls find nothing until SelectElement succeeds, and before Load, SelectElement returns false
 * and DocumentText throws.
 */
#include "platform/win32/msxml_document.h"

#include <windows.h>
#include <msxml2.h>
#include <oleauto.h>

#include <stdexcept>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

namespace {

// MinGW's import libraries carry IXMLDOMDocument's identifier but not that of IXMLDOMDocument2.
constexpr IID Document2Interface = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// A BSTR for one call, freed on every way out.
class Bstr {
public:
    explicit Bstr(const std::string& text) : value_(SysAllocString(widen(text).c_str())) {
        // The widened text is never a null pointer, so a null result here means the allocation
        // failed.
        if (!value_) throw std::bad_alloc();
    }
    Bstr() = default;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(value_); }
    BSTR get() const { return value_; }
    // Frees any held string before handing out the slot, so an out-parameter call cannot leak the
    // earlier value.
    BSTR* put() {
        SysFreeString(value_);
        value_ = nullptr;
        return &value_;
    }
    // The length comes from SysStringLen, not a terminating zero; a null BSTR reads as empty text.
    std::string text() const { return value_ ? narrow(std::wstring_view(value_, SysStringLen(value_))) : ""; }

private:
    BSTR value_ = nullptr;
};

// A VARIANT cleared on every way out.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }
    VARIANT* get() { return &value_; }
    // A VT_BSTR variant that owns a copy of the text.
    static void set_text(Variant& variant, const std::string& text) {
        // Clears first so that a BSTR already held is freed before the slot is overwritten.
        VariantClear(&variant.value_);
        variant.value_.vt = VT_BSTR;
        variant.value_.bstrVal = SysAllocString(widen(text).c_str());
        if (!variant.value_.bstrVal) throw std::bad_alloc();
    }

private:
    VARIANT value_;
};

// Only failure codes throw; success codes such as S_FALSE pass through.
void check(HRESULT result, const char* what) {
    if (FAILED(result)) ThrowSystemError(what, static_cast<DWORD>(result));
}

// Removes trailing line breaks and spaces so that the parse reason can take the line and position
// suffix on the same line.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

struct MsxmlDocument::Objects {
    ComPtr<IXMLDOMDocument2> document;
    ComPtr<IXMLDOMNode> current;

    ComPtr<IXMLDOMNode> child(const std::string& name) {
        ComPtr<IXMLDOMNode> node;
        if (!current) return node;
        const Bstr query(name);
        // Anything but S_OK, including S_FALSE for no match, counts as no child, and reset drops
        // any partial result.
        if (current->selectSingleNode(query.get(), node.put()) != S_OK) node.reset();
        return node;
    }
};

MsxmlDocument::MsxmlDocument() : objects_(std::make_unique<Objects>()) {}
MsxmlDocument::~MsxmlDocument() = default;

void MsxmlDocument::Load(const std::string& path) {
    CLSID document_class{};
    // The version-independent ProgID is resolved at run time, and the object is asked for
    // IXMLDOMDocument2 through the identifier defined above.
    check(CLSIDFromProgID(L"Msxml2.DOMDocument", &document_class), "MSXML недоступен");
    check(CoCreateInstance(document_class, nullptr, CLSCTX_INPROC_SERVER, Document2Interface,
                           objects_->document.put_void()),
          "Не удалось создать документ XML");
    IXMLDOMDocument2* document = objects_->document.get();
    // Synchronous loading makes load return only after parsing ends, so the `loaded` flag is final
    // when checked.
    check(document->put_async(VARIANT_FALSE), "Не удалось отключить асинхронную загрузку");
    check(document->put_preserveWhiteSpace(VARIANT_TRUE), "Не удалось сохранить пробелы документа");

    Variant source;
    Variant::set_text(source, path);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // A call that succeeds can still leave loaded false, so both the HRESULT and the flag must
    // pass.
    const HRESULT result = document->load(*source.get(), &loaded);
    if (SUCCEEDED(result) && loaded == VARIANT_TRUE) return;

    std::string reason = "файл не удаётся загрузить как XML";
    ComPtr<IXMLDOMParseError> error;
    // A missing or empty reason keeps the generic text. Line and position are appended only when
    // the line is above zero.
    if (SUCCEEDED(document->get_parseError(error.put())) && error) {
        Bstr text;
        long line = 0, position = 0;
        if (SUCCEEDED(error->get_reason(text.put())) && text.get() && SysStringLen(text.get()) > 0)
            reason = trimmed(text.text());
        error->get_line(&line);
        error->get_linepos(&position);
        if (line > 0) reason += " (строка " + std::to_string(line) + ", позиция " + std::to_string(position) + ")";
    }
    throw std::runtime_error(reason);
}

bool MsxmlDocument::SelectElement(const std::string& path) {
    // The old selection is dropped first, so a failed selection leaves no current node for the
    // child calls.
    objects_->current.reset();
    if (!objects_->document) return false;
    const Bstr query(path);
    return objects_->document->selectSingleNode(query.get(), objects_->current.put()) == S_OK && objects_->current;
}

std::optional<std::string> MsxmlDocument::ChildValue(const std::string& name) {
    const ComPtr<IXMLDOMNode> node = objects_->child(name);
    if (!node) return std::nullopt;
    Variant value;
    check(node->get_nodeTypedValue(value.get()), "Не удалось прочитать значение элемента");
    // Converts in place, so a value with a declared type comes back as its text form.
    check(VariantChangeType(value.get(), value.get(), 0, VT_BSTR), "Не удалось прочитать значение элемента как текст");
    return value.get()->bstrVal ? narrow(std::wstring_view(value.get()->bstrVal, SysStringLen(value.get()->bstrVal)))
                                : std::string();
}

bool MsxmlDocument::SetChildValue(const std::string& name, const std::string& text) {
    const ComPtr<IXMLDOMNode> node = objects_->child(name);
    // A missing child is reported as false; a failed write throws instead.
    if (!node) return false;
    // For an element without a declared data type its typed value is its text. The text property
    // says so directly and escapes markup characters: Wine's typed-value setter stores "&" and "<"
    // unescaped, so a level such as "A & B" would leave a file that no longer loads.
    const Bstr value(text);
    check(node->put_text(value.get()), "Не удалось задать значение элемента");
    return true;
}

std::string MsxmlDocument::DocumentText() {
    // Without a loaded document there is nothing to serialise; other failures come through check.
    if (!objects_->document) throw std::runtime_error("документ не загружен");
    Bstr text;
    check(objects_->document->get_xml(text.put()), "Не удалось получить текст документа");
    return text.text();
}

}  // namespace holter::win32
