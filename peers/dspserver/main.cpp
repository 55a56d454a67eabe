// tq_dspserver MODULE JOB OUTPUT: loads the i386 process module at MODULE, runs the job script JOB
// against it and writes the dumped bytes to OUTPUT. Exit status 0 on success, 1 on a usage or
// file error, 2 when the module does not load, 3 when the script is refused.
#include "peers/dspserver/ZCDspJob.h"
#include "peers/dspserver/ZCStProcessModule.h"

#include <stdio.h>

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: %s MODULE JOB OUTPUT\n", argv[0]);
        return 1;
    }
    ZCStProcessModule module(argv[1]);
    if (!module.IsOpen())
    {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], module.LoadError().c_str());
        return 2;
    }
    std::ifstream script(argv[2]);
    if (!script)
    {
        fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<unsigned char> output;
    std::string error;
    ZCDspJob job([&module](const std::string& name) { return module.Symbol(name); });
    if (!job.Run(script, output, error))
    {
        fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 3;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(output.data()), std::streamsize(output.size()));
    out.close();
    if (!out)
    {
        fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
