// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader.h"

// The IDs of the accessibility interface and its properties are defined here,
// once: initguid.h comes before the header that declares them.
#include <initguid.h>
#include <oleacc.h>

#include <string>

#include "wide_text.h"

namespace skarnel::windows {

AccessibleNames::AccessibleNames(const ComApartment& com) {
  void* services = nullptr;
  if (SUCCEEDED(com.create(CLSID_AccPropServices, IID_IAccPropServices, &services))) {
    services_ = static_cast<IAccPropServices*>(services);
  }
}

AccessibleNames::~AccessibleNames() {
  if (services_ != nullptr) services_->Release();
}

void AccessibleNames::set(HWND control, const GUID& property, std::string_view utf8) {
  if (services_ == nullptr) return;
  if (utf8.empty()) {
    // Read by its caption again, as after a change of language.
    const MSAAPROPID props[] = {property};
    (void)services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 1);
    return;
  }
  const std::wstring words = toWide(utf8);
  // Some systems take no names (E_NOTIMPL); the control then keeps its caption.
  (void)services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, words.c_str());
}

void AccessibleNames::name(HWND control, const layout::Control& row, std::string_view name,
                           std::string_view description) {
  if (row.kind == layout::TGroupBox) {
    // Read as a separator without a name.
    if (services_ == nullptr) return;
    // Initialised as VariantInit would, which would load a DLL of its own.
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_SEPARATOR;
    (void)services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, role);
    return;
  }
  set(control, PROPID_ACC_NAME, name);
  if (row.kind == layout::TEdit) set(control, PROPID_ACC_DESCRIPTION, description);
}

}  // namespace skarnel::windows
