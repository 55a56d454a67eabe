// The dialog seam: a wxModalDialogHook with a list of rules.
#include "tests/support/TQDialogSeam.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace
{

// Rules stand in the order they were added. Enter copies the one it takes, and erases it once its
// last use is spent.
struct Rule
{
    std::string match;
    int answer = wxID_CANCEL;
    TQDialogSeam::Action action;
    bool show = false;
    int left = 1; // 0: kept for every dialog
};

// The comparison is exact. An empty match takes any dialog, so while such a rule lasts, the rules
// added after it are not reached.
bool Matches(const Rule& rule, const TQDialogSeam::Seen& seen)
{
    return rule.match.empty() || rule.match == seen.caption || rule.match == seen.className;
}

// Walks the window tree depth first, so labels nested inside panels are found too.
void CollectStaticTexts(const wxWindow& window, std::string& text)
{
    for (const wxWindow* child : window.GetChildren())
    {
        if (const auto* label = dynamic_cast<const wxStaticText*>(child))
        {
            if (!text.empty())
                text += "\n";
            text += label->GetLabel().utf8_string();
        }
        CollectStaticTexts(*child, text);
    }
}

TQDialogSeam::Seen Describe(wxDialog& dialog)
{
    TQDialogSeam::Seen seen;
    seen.caption = dialog.GetTitle().utf8_string();
    seen.className = dialog.GetClassInfo() != nullptr
                         ? wxString(dialog.GetClassInfo()->GetClassName()).utf8_string()
                         : std::string();
    // A message box hands out its message through getters, so its child windows are not searched.
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog))
    {
        seen.caption = box->GetCaption().utf8_string();
        seen.text = box->GetMessage().utf8_string();
        if (!box->GetExtendedMessage().empty())
            seen.text += "\n" + box->GetExtendedMessage().utf8_string();
        seen.okLabel = box->GetOKLabel().utf8_string();
        seen.style = box->GetMessageDialogStyle();
    }
    else
    {
        CollectStaticTexts(dialog, seen.text);
        seen.style = dialog.GetWindowStyleFlag();
    }
    return seen;
}

} // namespace

class TQDialogSeam::Hook : public wxModalDialogHook
{
public:
    // Register puts this hook ahead of those already registered; the base class's destructor takes
    // it out again.
    Hook() { Register(); }

    std::vector<Rule> rules;
    std::vector<Seen> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        Seen record = Describe(*dialog);
        auto rule = rules.begin();
        while (rule != rules.end() && !Matches(*rule, record))
            ++rule;
        if (rule == rules.end())
        {
            record.answer = wxID_CANCEL;
            seen.push_back(record);
            return wxID_CANCEL;
        }
        // A copy, because the erase below destroys the rule while its action and answer are still
        // needed, for a shown dialog even after Enter has returned.
        Rule taken = *rule;
        // With times 2, left goes 2, 1, 0 and the second dialog erases the rule; a left of 0 from
        // the start is never counted down.
        if (rule->left > 0 && --rule->left == 0)
            rules.erase(rule);
        record.matched = true;
        record.answer = taken.answer;
        // Recorded before the action runs, so a dialog opened by the action comes later in the
        // list.
        seen.push_back(record);
        if (!taken.show)
        {
            if (taken.action)
                taken.action(*dialog);
            return taken.answer;
        }
        // Queued on the dialog, so it runs from the dialog's own loop once that is running.
        dialog->CallAfter(
            [dialog, taken]
            {
                if (taken.action)
                    taken.action(*dialog);
                // The action may have ended the dialog itself, and EndModal is only valid while it
                // is modal.
                if (dialog->IsModal())
                    dialog->EndModal(taken.answer);
            });
        // wxID_NONE lets ShowModal carry on and show the dialog; any other value would become its
        // result at once.
        return wxID_NONE;
    }
};

TQDialogSeam::TQDialogSeam() : m_Hook(new Hook) {}

// Defined here, where Hook is a complete type, as unique_ptr needs to delete it.
TQDialogSeam::~TQDialogSeam() = default;

TQDialogSeam& TQDialogSeam::Answer(const std::string& match, int answer, Action prepare, int times)
{
    m_Hook->rules.push_back(Rule{match, answer, std::move(prepare), false, times});
    return *this;
}

TQDialogSeam& TQDialogSeam::ShowThenEnd(const std::string& match, int answer, Action act, int times)
{
    m_Hook->rules.push_back(Rule{match, answer, std::move(act), true, times});
    return *this;
}

const std::vector<TQDialogSeam::Seen>& TQDialogSeam::seen() const
{
    return m_Hook->seen;
}

size_t TQDialogSeam::unexpected() const
{
    size_t count = 0;
    for (const Seen& s : m_Hook->seen)
        if (!s.matched)
            ++count;
    return count;
}

// Counts rules, not uses: a rule for two dialogs that has met one still adds 1. Used-up rules are
// already erased.
size_t TQDialogSeam::pending() const
{
    size_t count = 0;
    for (const Rule& r : m_Hook->rules)
        if (r.left > 0)
            ++count;
    return count;
}

void TQDialogSeam::clear()
{
    m_Hook->rules.clear();
    m_Hook->seen.clear();
}
