// SessionSchemas: the texts come from sources generated at build time out of the .sql files.
#include "session/schema/SessionSchemas.h"

namespace tq_session
{

// A const array at namespace scope has internal linkage by default; extern makes these names refer
// to definitions in other sources, which must sit in this namespace too.
extern const char tq_session_create_sql[];
extern const char tq_session_upgrade_1_1_sql[];
extern const char tq_session_upgrade_1_2_sql[];

const char* SessionSchemas::create_script()
{
    return tq_session_create_sql;
}

const char* SessionSchemas::upgrade_to_1_1_script()
{
    return tq_session_upgrade_1_1_sql;
}

const char* SessionSchemas::upgrade_to_1_2_script()
{
    return tq_session_upgrade_1_2_sql;
}

const char* SessionSchemas::script(int resource_id)
{
    switch (resource_id)
    {
    case eCreateScript:
        return create_script();
    case eUpgradeTo_1_1:
        return upgrade_to_1_1_script();
    case eUpgradeTo_1_2:
        return upgrade_to_1_2_script();
    // An id outside 1000 to 1002 ends here, so the caller must test for null before using the
    // result as SQL text.
    default:
        return nullptr;
    }
}

MapTQDBUpdateSchemas SessionSchemas::upgrade_scripts()
{
    MapTQDBUpdateSchemas scripts;
    scripts[tq_db_version{1, 1}] = upgrade_to_1_1_script();
    scripts[tq_db_version{1, 2}] = upgrade_to_1_2_script();
    return scripts;
}

} // namespace tq_session
