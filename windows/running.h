// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named mutex that skarnel.exe holds while it runs. The installer and the
// uninstaller look for it before they change a file: a running copy keeps
// skarnel.exe open, and an update that removed the rest around it would
// leave an installation without its entry under Apps. In the global
// namespace, so that a copy started by another user on the same machine
// (who also holds the file open) counts too. The packaging reads the name
// from this line.
namespace skarnel::windows {

inline constexpr wchar_t kRunningMutex[] = L"Global\\Skarnel.Running";

}  // namespace skarnel::windows
