// DCFile: one trace file, opened for appending on first write.
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{

class DCFile
{
public:
    DCFile() = default;
    explicit DCFile(const char* path) : m_Path(path) {}
    ~DCFile() { Close(); }
    DCFile(const DCFile&) = delete;
    DCFile& operator=(const DCFile&) = delete;

    void SetPath(const char* path) { m_Path = path != nullptr ? path : ""; }
    const ZCFixedString<255>& GetPath() const { return m_Path; }
    bool IsOpen() const { return m_FD >= 0; }

    // Opens the path for writing at its end, creating it (0644) when missing. A failure leaves it closed.
    void Open();
    // Straight to the descriptor; results are not reported (a trace never stops the traced code).
    void Write(const void* data, unsigned long length);
    void Write(const ZCFixedStringBase& text) { Write(text.c_str(), text.length()); }
    void Write(const char* text);
    void OpenAndWrite(const void* data, unsigned long length);
    void OpenAndWrite(const ZCFixedStringBase& text) { OpenAndWrite(text.c_str(), text.length()); }
    void Close();

private:
    ZCFixedString<255> m_Path;
    int m_FD = -1;
};

} // namespace zxZefraV9_7
