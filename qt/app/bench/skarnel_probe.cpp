// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Skarnel as main() starts it, ending after the window's first paint.
#include "application.h"
#include "first_paint.h"
#include "form1.h"

int main(int argc, char* argv[]) {
  skarnel::Application application(argc, argv);
  skarnel::TForm1 Form1(application.errorDisplay());
  new QuitAfterFirstPaint(&Form1);
  Form1.show();
  return skarnel::Application::exec();
}
