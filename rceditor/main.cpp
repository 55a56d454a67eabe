// The mapping editor's program: the toolkit's entry with the editor's application object.
#include "rceditor/dialog/TQRCEditorApp.h"

wxIMPLEMENT_APP(TQRCEditorApp);
