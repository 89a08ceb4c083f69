-- Version 1 to 2: the schema carries its version. Runs inside erp-client-db's transaction,
-- which then writes the version number.
CREATE TABLE public.erp_schema_version (
    version integer NOT NULL CHECK (version > 0)
);
CREATE UNIQUE INDEX erp_schema_version_one_row ON public.erp_schema_version ((true));
COMMENT ON TABLE public.erp_schema_version IS 'Version of this schema; erp-client-db upgrades from it';
GRANT SELECT ON public.erp_schema_version TO erp_users;
