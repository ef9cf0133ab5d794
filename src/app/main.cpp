// The program's entry point: the toolkit's application object.
#include "app/marbolt_app.h"

wxIMPLEMENT_APP(MyApp);
