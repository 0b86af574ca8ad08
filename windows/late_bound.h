// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of Windows that the window needs only now and then: COM (for the
// accessibility service and the shell), the shell's browser for the guide and
// its file associations. They are loaded from the system's folder when first
// used instead of with every start: a start without a screen reader and
// without the guide never loads them.

#include <windows.h>

namespace skarnel::windows {

// COM on this thread, apartment-threaded, for as long as the object lives.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

  // CoCreateInstance of an in-process server; E_FAIL where COM is missing.
  HRESULT create(REFCLSID type, REFIID wanted, void** object) const;

 private:
  bool initialized_ = false;
};

// ShellExecuteW; false where the shell is missing or refused.
bool shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters);

// AssocQueryStringW; E_FAIL where the shell's helpers are missing.
HRESULT assocQueryString(DWORD flags, DWORD kind, const wchar_t* association, const wchar_t* extra, wchar_t* out,
                         DWORD* size);

}  // namespace skarnel::windows
