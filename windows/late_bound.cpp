// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "late_bound.h"

// The headers below build on windows.h.
#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace skarnel::windows {
namespace {

// A function of a system DLL, the DLL loaded from the system's folder on the
// first call and kept for the life of the process.
template <typename Function>
Function systemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = GetModuleHandleW(dll);
  if (module == nullptr) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
using CoUninitializeFunction = void(WINAPI*)();
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                                 int);
using AssocQueryStringFunction = HRESULT(WINAPI*)(DWORD, DWORD, const wchar_t*, const wchar_t*, wchar_t*, DWORD*);

}  // namespace

ComApartment::ComApartment() {
  if (auto initialize = systemFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx")) {
    initialized_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  }
}

ComApartment::~ComApartment() {
  if (!initialized_) return;
  if (auto uninitialize = systemFunction<CoUninitializeFunction>(L"ole32.dll", "CoUninitialize")) uninitialize();
}

HRESULT ComApartment::create(REFCLSID type, REFIID wanted, void** object) const {
  *object = nullptr;
  auto createInstance = systemFunction<CoCreateInstanceFunction>(L"ole32.dll", "CoCreateInstance");
  if (createInstance == nullptr) return E_FAIL;
  return createInstance(type, nullptr, CLSCTX_INPROC_SERVER, wanted, object);
}

bool shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters) {
  auto execute = systemFunction<ShellExecuteFunction>(L"shell32.dll", "ShellExecuteW");
  if (execute == nullptr) return false;
  // Above 32: started.
  return reinterpret_cast<INT_PTR>(execute(owner, verb, file, parameters, nullptr, SW_SHOWNORMAL)) > 32;
}

HRESULT assocQueryString(DWORD flags, DWORD kind, const wchar_t* association, const wchar_t* extra, wchar_t* out,
                         DWORD* size) {
  auto query = systemFunction<AssocQueryStringFunction>(L"shlwapi.dll", "AssocQueryStringW");
  if (query == nullptr) return E_FAIL;
  return query(flags, kind, association, extra, out, size);
}

}  // namespace skarnel::windows
