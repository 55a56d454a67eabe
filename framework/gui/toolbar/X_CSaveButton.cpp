// X_CSaveButton: the "Save" toolbar button.
#include "framework/gui/toolbar/X_CSaveButton.h"

X_CSaveButton::~X_CSaveButton() = default;
