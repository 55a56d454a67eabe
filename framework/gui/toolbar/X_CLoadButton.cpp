// X_CLoadButton: the "Load" toolbar button.
#include "framework/gui/toolbar/X_CLoadButton.h"

X_CLoadButton::~X_CLoadButton() = default;
