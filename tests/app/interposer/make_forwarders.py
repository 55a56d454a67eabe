#!/usr/bin/env python3
"""Writes the interposer's forwarders: one function per TQC declaration of the engine API header, of
the same signature, that runs the call through tq_interposer::Run.
Usage: make_forwarders.py <TQCApi.h> <output .cpp>"""
import re
import sys

text = open(sys.argv[1]).read()
text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
# Declarations after the end of the header's extern "C" block keep C++ linkage.
end_of_c = re.search(r'#ifdef __cplusplus\s*\}', text)
end_of_c = end_of_c.start() if end_of_c else len(text)
out = ['// Generated from the engine API header by make_forwarders.py; do not edit.',
       '#include "tests/app/interposer/TQInterposer.h"', '', 'extern "C"', '{']
closed = False
for match in re.finditer(r'TQC_EXPORT\s+(\w+)\s+(TQC\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*;', text):
    ret, name, params = match.groups()
    if match.start() > end_of_c and not closed:
        out.append('}')
        out.append('')
        closed = True
    params = ' '.join(params.split())
    names, typed, windows, recorded, outs = [], [], set(), [], []
    if params and params != 'void':
        parts = [p.strip() for p in params.split(',')]
        for i, p in enumerate(parts):
            arg = 'a%d' % i
            if '(*' in p:  # a pointer to an array: the name sits inside the parentheses
                typed.append(re.sub(r'\(\*\s*\w+\)', '(*%s)' % arg, p))
            else:
                m = re.match(r'(.*?)(\w+)$', p)
                typed.append(m.group(1).strip() + ' ' + arg)
                # A window handed to the engine is recorded by its address.
                if m.group(1).replace(' ', '') == 'void*' and m.group(2).endswith('Window'):
                    windows.add(arg)
            names.append(arg)
            # A list of ints followed by its count is recorded as the list.
            if (re.match(r'(const\s+)?int\s*\*\s*\w+$', p) and i + 1 < len(parts)
                    and re.match(r'int\s+count$', parts[i + 1])):
                recorded.append('tq_interposer::ArgList(%s, a%d)' % (arg, i + 1))
            elif arg in windows:
                recorded.append('tq_interposer::ArgWindow(%s)' % arg)
            else:
                recorded.append('tq_interposer::Arg(%s)' % arg)
                # What the call leaves behind a pointer to a number, a flag or a rack or group record.
                if re.match(r'(int|bool|float|double|ZCTQ_RACK_INFO|ZCTQ_GROUP_INFO)\s*\*\s*\w+$', p):
                    outs.append('tq_interposer::Out(%s)' % arg)
    call = ', '.join(names)
    out.append('    TQC_EXPORT %s %s(%s)' % (ret, name, ', '.join(typed)))
    out.append('    {')
    out.append('        static const auto real = reinterpret_cast<decltype(&%s)>(tq_interposer::Next("%s"));' % (name, name))
    if name == 'TQCInit':
        out.append('        tq_interposer::Capture(a4, a5);')
    args = ', '.join(recorded)
    addresses = ', '.join('(void*)&%s' % n for n in names)
    out.append('        return tq_interposer::Run("%s", {%s}, [&]() -> int {' % (name, args))
    out.append('            if (real == nullptr)')
    out.append('                return 1;')
    if name == 'TQCInit':
        out.append('            const int result = real(%s);' % call)
        out.append('            if (result == 0 && a0 != nullptr)')
        out.append('                tq_interposer::CaptureEngine(*a0);')
        out.append('            return result;')
    else:
        out.append('            return real(%s);' % call)
    if outs:
        out.append('        }, {%s}, [&]() -> std::vector<std::string> { return {%s}; });' % (addresses, ', '.join(outs)))
    else:
        out.append('        }, {%s});' % addresses)
    out.append('    }')
    out.append('')
if not closed:
    out.append('}')
open(sys.argv[2], 'w').write('\n'.join(out) + '\n')
