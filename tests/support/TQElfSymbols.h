// What a built shared object says of itself in its ELF file: the names it defines in its dynamic
// symbol table (what dlsym can find) and its RUNPATH, read from the file.
#pragma once

#include "tests/support/TQTestFiles.h"

#include <elf.h>

#include <cstring>
#include <set>
#include <string>

namespace tq_test
{

struct ElfDynamicInfo
{
    bool valid = false;
    std::set<std::string> defined;   // global and weak symbols with a section
    std::set<std::string> undefined; // the names it takes from the libraries it links
    std::string runpath;
};

inline ElfDynamicInfo ReadElfDynamicInfo(const std::string& path)
{
    ElfDynamicInfo info;
    const std::string file = ReadFile(path);
    const char* base = file.data();
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(base, ELFMAG, SELFMAG) != 0 ||
        base[EI_CLASS] != ELFCLASS64)
        return info;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
    if (header->e_shoff == 0 || header->e_shoff + size_t(header->e_shnum) * sizeof(Elf64_Shdr) > file.size())
        return info;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
    const auto inside = [&](const Elf64_Shdr& s) { return s.sh_offset + s.sh_size <= file.size(); };
    for (int i = 0; i < header->e_shnum; ++i)
    {
        const Elf64_Shdr& section = sections[i];
        if ((section.sh_type != SHT_DYNSYM && section.sh_type != SHT_DYNAMIC) || !inside(section) ||
            section.sh_link >= header->e_shnum || !inside(sections[section.sh_link]))
            continue;
        const Elf64_Shdr& strings = sections[section.sh_link];
        const auto text = [&](size_t at) -> std::string
        { return at < strings.sh_size ? std::string(base + strings.sh_offset + at) : std::string(); };
        if (section.sh_type == SHT_DYNSYM)
        {
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(base + section.sh_offset);
            for (size_t k = 0; k < section.sh_size / sizeof(Elf64_Sym); ++k)
            {
                const unsigned bind = ELF64_ST_BIND(symbols[k].st_info);
                if (bind != STB_GLOBAL && bind != STB_WEAK)
                    continue;
                (symbols[k].st_shndx != SHN_UNDEF ? info.defined : info.undefined)
                    .insert(text(symbols[k].st_name));
            }
        }
        else
        {
            const auto* entries = reinterpret_cast<const Elf64_Dyn*>(base + section.sh_offset);
            for (size_t k = 0; k < section.sh_size / sizeof(Elf64_Dyn); ++k)
                if (entries[k].d_tag == DT_RUNPATH)
                    info.runpath = text(entries[k].d_un.d_val);
        }
    }
    info.valid = true;
    return info;
}

} // namespace tq_test
