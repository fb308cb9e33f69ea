#pragma once
// A shared library opened at run time (dlopen), for a dependency that only some users need:
// the program starts without it and opens it on first use. The library is closed with the
// last owner; one that must never leave memory (its dependencies keep threads or registered
// types that point into it) is opened as staying mapped, so the close only drops the count.
//
// Header-only so that the logic library, which must not depend on the platform library, can
// call it; the system calls still live here and nowhere else.

#include <dlfcn.h>

#include <string>
#include <utility>

namespace velora::platform {

enum class Unload { OnClose, Never };

class SharedLibrary {
  public:
    // Opens name (a soname looked up as the dynamic loader does, or a path), binding every
    // symbol now so that a missing one fails here and not in the middle of a call.
    SharedLibrary(const std::string& name, Unload unload) {
        dlerror();
        const int flags = RTLD_NOW | RTLD_LOCAL | (unload == Unload::Never ? RTLD_NODELETE : 0);
        m_handle = dlopen(name.c_str(), flags);
        if (m_handle == nullptr)
            m_error = LastError(name);
    }
    ~SharedLibrary() {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error)) {}
    SharedLibrary& operator=(SharedLibrary&&) = delete;

    bool Loaded() const { return m_handle != nullptr; }
    // The loader's reason for the last failure (English, for the terminal and the tests).
    const std::string& Error() const { return m_error; }

    // Sets fn to the library's function name; false (fn nullptr, Error set) when it has none.
    template <typename Function>
    bool Resolve(const char* name, Function& fn) {
        fn = nullptr;
        if (m_handle == nullptr)
            return false;
        dlerror();
        void* address = dlsym(m_handle, name);
        if (address == nullptr) {
            m_error = LastError(name);
            return false;
        }
        fn = reinterpret_cast<Function>(address);
        return true;
    }

  private:
    static std::string LastError(const std::string& what) {
        const char* text = dlerror();
        return text != nullptr ? std::string(text) : what + ": not found";
    }

    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace velora::platform
