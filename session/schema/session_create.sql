-- Trelliq session database, format 1.2: every table, view and fixed row of a new session.
-- Run by the store inside one transaction; each statement ends with a semicolon.
--
-- Ids are handed out by the store's per-table counters, never by SQLite. References are checked
-- at commit (DEFERRABLE INITIALLY DEFERRED), so an import may insert rows in any order, and rows that
-- belong to a deleted row go with it (ON DELETE CASCADE), because ids can be handed out again after
-- a reopen. Preset rows are referenced without a constraint: deleting them must never be blocked.
-- Rack, plug-slot and snapshot numbers are not unique: they are renumbered one row at a time.

CREATE TABLE info (
    id                   INTEGER PRIMARY KEY,
    format_version_major INTEGER DEFAULT 1,
    format_version_minor INTEGER DEFAULT 2,
    application          TEXT    DEFAULT '',
    speed_of_sound       REAL    DEFAULT 343.0,
    monitor_level        REAL    DEFAULT 0.0,
    sampling_rate        INTEGER DEFAULT 48000,
    buffer_size          INTEGER DEFAULT 0,
    network_buffer_size  INTEGER DEFAULT 0,
    driver_buffer_size   INTEGER DEFAULT 0,
    voe_master_mac       INTEGER DEFAULT 0
);
INSERT INTO info (id, format_version_major, format_version_minor) VALUES (0, 1, 2);

CREATE TABLE zpapi (
    id                  INTEGER PRIMARY KEY,
    description         TEXT    DEFAULT '',
    version             TEXT    DEFAULT '',
    path                TEXT    DEFAULT '',
    plugins_folder_path TEXT    DEFAULT '',
    selected            INTEGER DEFAULT 0,
    vendor_name         TEXT    DEFAULT ''
);

CREATE TABLE rack (
    id                 INTEGER PRIMARY KEY,
    number             INTEGER,
    rack_access_id     INTEGER DEFAULT -1,
    name               TEXT    DEFAULT '',
    group_number       INTEGER DEFAULT -1,
    mode               INTEGER DEFAULT 1,
    in_channel         INTEGER DEFAULT -1,
    out_channel        INTEGER DEFAULT -1,
    side_chain_channel INTEGER DEFAULT -1,
    active             INTEGER DEFAULT 0,
    recall_safe        INTEGER DEFAULT 0,
    monitor_channel    INTEGER DEFAULT -1,
    side_chain_type    INTEGER DEFAULT -1
);

CREATE TABLE plug (
    id          INTEGER PRIMARY KEY,
    chainer_id  INTEGER REFERENCES rack (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    slot        INTEGER,
    plugin_name TEXT    DEFAULT '',
    plugin_id   TEXT    DEFAULT '',
    disabled    INTEGER DEFAULT 0,
    side_chain  INTEGER DEFAULT 0,
    recall_safe INTEGER DEFAULT 0,
    hot_plugin  INTEGER DEFAULT -1,
    vendor_name TEXT    DEFAULT ''
);

CREATE TABLE plugin_preset (
    id        INTEGER PRIMARY KEY,
    hash      TEXT,
    ref_count INTEGER DEFAULT 0,
    preset    TEXT    DEFAULT ''
);

CREATE TABLE snapshot (
    id     INTEGER PRIMARY KEY,
    number INTEGER,
    name   TEXT DEFAULT '',
    note   TEXT DEFAULT ''
);
-- The live state: never equal to a stored snapshot's number, and the largest number while there is none.
INSERT INTO snapshot (id, number, name, note) VALUES (-1, -1, '', '');

CREATE TABLE snapshot_plugin (
    id            INTEGER PRIMARY KEY,
    plug_id       INTEGER REFERENCES plug (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    snapshot_id   INTEGER REFERENCES snapshot (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    bypass        INTEGER DEFAULT 0,
    mute          INTEGER DEFAULT 0,
    preset_id     INTEGER,
    setup_type_id INTEGER DEFAULT 0
);

-- Hot numbers 0 to 7 and -1 (the last recalled snapshot); a deleted snapshot leaves its number free.
CREATE TABLE hot_snapshots (
    number      INTEGER PRIMARY KEY,
    snapshot_id INTEGER REFERENCES snapshot (id) ON DELETE SET NULL DEFERRABLE INITIALLY DEFERRED
);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (-1, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (0, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (1, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (2, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (3, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (4, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (5, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (6, NULL);
INSERT INTO hot_snapshots (number, snapshot_id) VALUES (7, NULL);

CREATE TABLE `group` (
    number             INTEGER,
    name               TEXT    DEFAULT '',
    latency_type       INTEGER DEFAULT 0,
    latency_value_unit INTEGER DEFAULT 0,
    latency_value_x10  INTEGER DEFAULT 0
);

CREATE TABLE `connection` (
    id     INTEGER PRIMARY KEY,
    on_off INTEGER DEFAULT 0
);

-- Two rows per connection: conection_type 0 is the source side, 1 the destination side.
CREATE TABLE connection_channel (
    connection_id  INTEGER REFERENCES `connection` (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    conection_type INTEGER,
    device_gender  INTEGER,
    assign         INTEGER,
    from_channel   INTEGER,
    to_channel     INTEGER
);

CREATE VIEW view_connection AS
SELECT
    c.id             AS id,
    c.on_off         AS on_off,
    s.device_gender  AS src_device_gender,
    s.assign         AS src_assign_index,
    s.from_channel   AS src_from_channel,
    s.to_channel     AS src_to_channel,
    d.device_gender  AS dst_device_gender,
    d.assign         AS dst_assign_index,
    d.from_channel   AS dst_from_channel,
    d.to_channel     AS dst_to_channel
FROM `connection` AS c
JOIN connection_channel AS s ON s.connection_id = c.id AND s.conection_type = 0
JOIN connection_channel AS d ON d.connection_id = c.id AND d.conection_type = 1;

-- The system inventory. An unassigned device stores -id - 1 in assign.
CREATE TABLE device (
    id                INTEGER PRIMARY KEY,
    device_gender     INTEGER,
    assign            INTEGER,
    mac               INTEGER,
    version           TEXT    DEFAULT '',
    description       TEXT    DEFAULT '',
    name              TEXT    DEFAULT '',
    in_channel_count  INTEGER DEFAULT 0,
    out_channel_count INTEGER DEFAULT 0
);

CREATE TABLE device_daw (
    id       INTEGER PRIMARY KEY REFERENCES device (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    hostname TEXT DEFAULT ''
);

CREATE TABLE device_iobox (
    id           INTEGER PRIMARY KEY REFERENCES device (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    boot_version TEXT    DEFAULT '',
    vendor_id    INTEGER DEFAULT 0,
    device_id    INTEGER DEFAULT 0
);

-- Several rows per I/O box: one per channel direction and sample rate.
CREATE TABLE device_iobox_channel_count (
    id            INTEGER REFERENCES device (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    channel_type  INTEGER,
    sample_rate   INTEGER,
    channel_count INTEGER
);

CREATE VIEW view_iobox AS
SELECT d.assign, d.mac, d.version, d.description, d.name, d.in_channel_count, d.out_channel_count,
       i.boot_version, i.vendor_id, i.device_id
FROM device AS d LEFT JOIN device_iobox AS i ON i.id = d.id
WHERE d.device_gender = 0;

CREATE VIEW view_daw AS
SELECT d.assign, d.mac, d.version, d.description, d.name, d.in_channel_count, d.out_channel_count,
       w.hostname
FROM device AS d LEFT JOIN device_daw AS w ON w.id = d.id
WHERE d.device_gender = 1;

CREATE VIEW view_vxs AS
SELECT d.assign, d.mac, d.version, d.description, d.name
FROM device AS d
WHERE d.device_gender = 2;

-- The last I/O-module chunk per assignment index; the store only updates and reads these rows.
CREATE TABLE last_assigned_iom_chunks (
    assign    INTEGER PRIMARY KEY,
    vendor_id INTEGER DEFAULT 0,
    device_id INTEGER DEFAULT 0,
    iom_chunk TEXT    DEFAULT ''
);
WITH RECURSIVE assignment(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM assignment WHERE n < 63)
INSERT INTO last_assigned_iom_chunks (assign) SELECT n FROM assignment;

-- Format 1.1: the automixer's own tables.
CREATE TABLE tamsel (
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
INSERT INTO tamsel (id) VALUES (0);

CREATE TABLE tamsel_plugin_preset (
    id        INTEGER PRIMARY KEY,
    hash      TEXT,
    ref_count INTEGER DEFAULT 0,
    preset    TEXT    DEFAULT ''
);

CREATE TABLE snapshot_tamsel_plugin (
    id            INTEGER PRIMARY KEY,
    snapshot_id   INTEGER REFERENCES snapshot (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    bypass        INTEGER DEFAULT 0,
    mute          INTEGER DEFAULT 0,
    preset_id     INTEGER,
    setup_type_id INTEGER DEFAULT 0
);

-- Format 1.2: indexes for the reads of a show (preset lookup by digest, state rows by snapshot,
-- plug and setup, snapshots by number) and for the cascading deletes.
CREATE INDEX IF NOT EXISTS plugin_preset_hash ON plugin_preset (hash);
CREATE INDEX IF NOT EXISTS snapshot_plugin_key ON snapshot_plugin (snapshot_id, plug_id, setup_type_id);
CREATE INDEX IF NOT EXISTS snapshot_plugin_plug ON snapshot_plugin (plug_id);
CREATE INDEX IF NOT EXISTS snapshot_number ON snapshot (number);
CREATE INDEX IF NOT EXISTS plug_rack_slot ON plug (chainer_id, slot);
CREATE INDEX IF NOT EXISTS rack_number ON rack (number);
CREATE INDEX IF NOT EXISTS connection_channel_connection ON connection_channel (connection_id);
CREATE INDEX IF NOT EXISTS device_mac ON device (mac);
CREATE INDEX IF NOT EXISTS device_iobox_channel_count_device ON device_iobox_channel_count (id);
CREATE INDEX IF NOT EXISTS tamsel_plugin_preset_hash ON tamsel_plugin_preset (hash);
CREATE INDEX IF NOT EXISTS snapshot_tamsel_plugin_key ON snapshot_tamsel_plugin (snapshot_id, setup_type_id);
