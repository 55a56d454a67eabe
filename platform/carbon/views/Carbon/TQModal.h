// Modal pieces of the layer: the message box and the seam through which tests answer modal windows
// from a script instead of a person.
#pragma once

#include <string>

// Called once a modal window of the given kind ("messagebox", "aboutbox", ...) is up; the answer
// ends it. The window is the toolkit window, or null for the message box, which is answered unseen.
typedef int (*TQModalScript)(const char* kind, void* window, void* context);
void TQSetModalScript(TQModalScript script, void* context);
bool TQHasModalScript();
// Runs the script for a modal window; -1 without a script.
int TQRunModalScript(const char* kind, void* window);

// A modal message box with the header as its message and the message as its extended text.
// 0: closed with the default button; 1: with the alternate button; -1: closed otherwise.
int TQRunMessageBox(const std::string& header, const std::string& message, const std::string& defaultTitle,
                    const std::string& alternateTitle, const std::string& iconPath);
