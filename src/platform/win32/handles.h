#pragma once
// RAII owners for the Windows handles the adapters acquire: each is released on every way out.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace holter::win32 {

// Owns one value of a handle type and releases it through Traits::close when it is valid.
// Traits: `using type`, `static type invalid()`, `static void close(type)`.
template <typename Traits>
class UniqueHandle {
public:
    using T = typename Traits::type;

    UniqueHandle() = default;
    explicit UniqueHandle(T value) : value_(value) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : value_(std::exchange(other.value_, Traits::invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.value_, Traits::invalid()));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::invalid(); }
    T release() { return std::exchange(value_, Traits::invalid()); }
    void reset(T value = Traits::invalid()) {
        if (value_ != Traits::invalid()) Traits::close(value_);
        value_ = value;
    }
    // For out-parameters of API calls: releases what is held and hands out the slot.
    T* put() {
        reset();
        return &value_;
    }

private:
    T value_ = Traits::invalid();
};

namespace detail {
template <typename H, auto Close>
struct NullIsInvalid {
    using type = H;
    static H invalid() { return nullptr; }
    static void close(H h) { Close(h); }
};
// CreateFileW and FindFirstFileW report failure as INVALID_HANDLE_VALUE, not as null.
template <auto Close>
struct MinusOneIsInvalid {
    using type = HANDLE;
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { Close(h); }
};
inline void close_handle(HANDLE h) { CloseHandle(h); }
inline void close_find(HANDLE h) { FindClose(h); }
inline void close_key(HKEY k) { RegCloseKey(k); }
inline void free_module(HMODULE m) { FreeLibrary(m); }
inline void delete_gdi(HGDIOBJ o) { DeleteObject(o); }
inline void delete_dc(HDC dc) { DeleteDC(dc); }
inline void destroy_window(HWND w) { DestroyWindow(w); }
}  // namespace detail

using KernelHandle = UniqueHandle<detail::NullIsInvalid<HANDLE, detail::close_handle>>;
using FileHandle = UniqueHandle<detail::MinusOneIsInvalid<detail::close_handle>>;
using FindHandle = UniqueHandle<detail::MinusOneIsInvalid<detail::close_find>>;
using RegistryKey = UniqueHandle<detail::NullIsInvalid<HKEY, detail::close_key>>;
using LibraryModule = UniqueHandle<detail::NullIsInvalid<HMODULE, detail::free_module>>;
using GdiObject = UniqueHandle<detail::NullIsInvalid<HGDIOBJ, detail::delete_gdi>>;
using MemoryDC = UniqueHandle<detail::NullIsInvalid<HDC, detail::delete_dc>>;
using WindowHandle = UniqueHandle<detail::NullIsInvalid<HWND, detail::destroy_window>>;

// A device context of a window's client area (GetDC) or of the whole window with its frame
// (GetWindowDC), given back with ReleaseDC.
class WindowDC {
public:
    enum class Area { Client, WholeWindow };
    explicit WindowDC(HWND window, Area area = Area::Client)
        : window_(window), dc_(area == Area::Client ? GetDC(window) : GetWindowDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects a GDI object into a DC for one scope and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// One COM interface pointer, released on every way out.
template <typename I>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ~ComPtr() { reset(); }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    I** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

private:
    I* p_ = nullptr;
};

// Initialises COM on this thread as a single-threaded apartment for one scope; calls nest.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace holter::win32
