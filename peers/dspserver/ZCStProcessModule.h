// Scope guard of one loaded process module: opened by path, symbols bound by exact name.
#pragma once

#include <string>

class ZCStProcessModule
{
public:
    explicit ZCStProcessModule(const std::string& path);
    ~ZCStProcessModule();

    ZCStProcessModule(const ZCStProcessModule&) = delete;
    ZCStProcessModule& operator=(const ZCStProcessModule&) = delete;

    bool IsOpen() const { return fHandle != nullptr; }
    const std::string& LoadError() const { return fError; }
    void* Symbol(const std::string& name) const; // null when the module does not export it

private:
    void* fHandle;
    std::string fError;
};
