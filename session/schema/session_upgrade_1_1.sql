-- Trelliq session database: upgrade from format 1.0 to 1.1, adding the automixer's own tables.
-- The store writes the new format version after the script has run.

CREATE TABLE IF NOT EXISTS tamsel (
    id          INTEGER PRIMARY KEY,
    number      INTEGER DEFAULT 501,
    name        TEXT    DEFAULT '',
    active      INTEGER DEFAULT 0,
    recall_safe INTEGER DEFAULT 0,
    meter_value INTEGER DEFAULT 0,
    enabled     INTEGER DEFAULT 0,
    top         INTEGER DEFAULT 0,
    left        INTEGER DEFAULT 0,
    width       INTEGER DEFAULT 0,
    height      INTEGER DEFAULT 0,
    preset      TEXT    DEFAULT ''
);
INSERT OR IGNORE INTO tamsel (id) VALUES (0);

CREATE TABLE IF NOT EXISTS tamsel_plugin_preset (
    id        INTEGER PRIMARY KEY,
    hash      TEXT,
    ref_count INTEGER DEFAULT 0,
    preset    TEXT    DEFAULT ''
);

CREATE TABLE IF NOT EXISTS snapshot_tamsel_plugin (
    id            INTEGER PRIMARY KEY,
    snapshot_id   INTEGER REFERENCES snapshot (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    bypass        INTEGER DEFAULT 0,
    mute          INTEGER DEFAULT 0,
    preset_id     INTEGER,
    setup_type_id INTEGER DEFAULT 0
);
