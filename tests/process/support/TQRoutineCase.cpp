// Turning a routine case into script commands and the words its dumps must hold.
#include "tests/process/support/TQRoutineCase.h"

// Lays the case's memory out once and then, per step, rewrites buffers, calls the routine and
// dumps what the step checks, so states and delay lines carry over between calls. Each dump
// command is followed at once by its words in expected and labels, so both lists keep the order of
// the dumped words and stay equally long. The tag keeps the names of several cases in one script
// apart.
void TQAddRoutineCase(TQRackScript& s, const std::string& tag, const TQRoutineCase& c,
                      std::vector<uint32_t>& expected, std::vector<std::string>& labels)
{
    const std::string arr = tag + "arr";
    const std::string coef = tag + "coef";
    const std::string st = tag + "st";
    const std::string lines = tag + "lines";
    const std::string ext = tag + "ext";
    auto buffer = [&](size_t i) { return tag + "b" + std::to_string(i); };

    s.SoundBufs(arr, int(c.buffers.size()));
    for (size_t i = 0; i < c.buffers.size(); ++i)
    {
        s.Block(buffer(i), 4 * c.buffers[i].data.size()).Floats(buffer(i), 0, c.buffers[i].data);
        s.SoundBuf(arr, int(i), buffer(i), 0, c.buffers[i].stride);
    }
    s.Block(coef, 4 * c.coefficients.size()).Words(coef, 0, c.coefficients);
    // A case without states still gets one word, so the name passed to the call exists.
    s.Block(st, 4 * (c.states.empty() ? 1 : c.states.size())).Words(st, 0, c.states);
    s.Block(lines, 4 * (c.lines.empty() ? 1 : c.lines.size())).Floats(lines, 0, c.lines);
    // The element's size is that of the given contents, 0 for a case without lines, though the
    // block then has 4 bytes.
    s.Externs(ext, 1).Extern(ext, 0, lines, 0, int32_t(4 * c.lines.size()));

    for (size_t k = 0; k < c.steps.size(); ++k)
    {
        const TQRoutineStep& step = c.steps[k];
        for (const auto& w : step.writes)
            s.Floats(buffer(size_t(w.first)), 0, w.second);
        s.Call(c.routine, arr, -1, step.numSamples, "-", -1, coef, st, ext, "-");
        const std::string where = c.title + ", call " + std::to_string(k + 1) + ": ";
        for (const auto& b : step.expectedBuffers)
        {
            // The expected contents set the length dumped, so a shorter list checks just the start
            // of the buffer.
            s.Dump(buffer(size_t(b.first)), 0, 4 * b.second.size());
            for (size_t i = 0; i < b.second.size(); ++i)
            {
                expected.push_back(TQFloatBits(b.second[i]));
                labels.push_back(where + "buffer " + std::to_string(b.first) + " sample " +
                                 std::to_string(i));
            }
        }
        if (!step.expectedStates.empty())
        {
            s.Dump(st, 0, 4 * step.expectedStates.size());
            for (size_t i = 0; i < step.expectedStates.size(); ++i)
            {
                expected.push_back(step.expectedStates[i]);
                labels.push_back(where + "state word " + std::to_string(i));
            }
        }
        if (!step.expectedLines.empty())
        {
            s.Dump(lines, 0, 4 * step.expectedLines.size());
            for (size_t i = 0; i < step.expectedLines.size(); ++i)
            {
                expected.push_back(TQFloatBits(step.expectedLines[i]));
                labels.push_back(where + "delay line float " + std::to_string(i));
            }
        }
    }
}
