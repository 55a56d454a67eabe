// ETranslateTextRetType: the answer of a text translation of a parameter value: whether the typed
// text was turned into a state or a real-world value.
#pragma once

enum ETranslateTextRetType : int
{
    eTextNotTranslated = 0,
    eTextTranslated = 1
};
