-- Trelliq session database: upgrade from format 1.1 to 1.2, adding the indexes that the reads of a
-- show and the cascading deletes need. Running it again on a 1.2 database changes nothing.
-- The store writes the new format version after the script has run.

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
