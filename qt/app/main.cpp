// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Skarnel: a calculator for electric RC model aircraft, in one window.
#include "application.h"
#include "command_line.h"
#include "form1.h"

int main(int argc, char* argv[]) {
  if (const auto status = skarnel::answerCommandLine(argc, argv)) return *status;
  skarnel::Application application(argc, argv);
  skarnel::TForm1 Form1(application.errorDisplay());
  Form1.show();
  return skarnel::Application::exec();
}
