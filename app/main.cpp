// Skarnel: a calculator for electric RC model aircraft, in one window.
#include "application.h"
#include "form1.h"

int main(int argc, char* argv[]) {
  skarnel::Application application(argc, argv);
  skarnel::TForm1 Form1(application.errorDisplay());
  Form1.show();
  return skarnel::Application::exec();
}
