// SqliteTQSession: preset texts stored once each, found by the Shabal-256 digest of their bytes.
//
// The digest is 32 raw bytes and may hold zeros; it is bound as a text of exactly 32 bytes (the form
// stored files carry) and read back by its byte count, so a digest with a zero byte is neither cut
// short nor equal to another that shares its first bytes.
#include "session/store/SqliteOperation.h"

#include "session/hash/Shabal256Digest.h"
#include "session/sqlite/SqlStatements.h"
#include "session/store/SqliteRackErrors.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

namespace
{

const std::size_t k_hash_size = 32;

void check_hash(const std::string& hash)
{
    if (hash.size() != k_hash_size)
        BOOST_THROW_EXCEPTION(
            tq_session_bad_preset_hash_error() << errinfo_tq_session_err_msg_error(
                "A preset digest must be 32 bytes long, this one has " + std::to_string(hash.size())));
}

} // namespace

std::string SqliteTQSession::hash_preset(const std::string& preset) const
{
    const Shabal256Digest digest = shabal256_digest(preset);
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

bool SqliteTQSession::find_plugin_preset_by_hash(const std::string& hash, int& id)
{
    check_hash(hash);
    return sql_select_one_from_one(statement("select id from plugin_preset where hash = :hash"), hash, id);
}

void SqliteTQSession::insert_plugin_preset(int id, const std::string& hash, const std::string& preset)
{
    check_hash(hash);
    sql_one_shot(statement("insert into plugin_preset ( id,  hash, ref_count,  preset)\n"
                           "values                    (:id, :hash, 0        , :preset)"),
                 id, hash, preset);
}

int SqliteTQSession::insert_plugin_preset(const std::string& preset, const std::string& hash)
{
    int id = -1;
    if (find_plugin_preset_by_hash(hash, id))
        return id;
    id = next_id("plugin_preset");
    insert_plugin_preset(id, hash, preset);
    return id;
}

int SqliteTQSession::insert_plugin_preset(const std::string& preset)
{
    return insert_plugin_preset(preset, hash_preset(preset));
}

bool SqliteTQSession::find_tamsel_plugin_preset_by_hash(const std::string& hash, int& id)
{
    check_hash(hash);
    return sql_select_one_from_one(m_connection.handle(),
                                   "select id from tamsel_plugin_preset where hash = :hash", hash, id);
}

void SqliteTQSession::insert_tamsel_plugin_preset(int id, const std::string& hash, const std::string& preset)
{
    check_hash(hash);
    sql_one_shot(m_connection.handle(),
                 "insert into tamsel_plugin_preset ( id,  hash, ref_count,  preset)\n"
                 "values                    (:id, :hash, 0        , :preset)",
                 id, hash, preset);
}

int SqliteTQSession::insert_tamsel_plugin_preset(const std::string& preset, const std::string& hash)
{
    int id = -1;
    if (find_tamsel_plugin_preset_by_hash(hash, id))
        return id;
    id = next_id("tamsel_plugin_preset");
    insert_tamsel_plugin_preset(id, hash, preset);
    return id;
}

} // namespace tq_session
