#include "connection/version_check.h"

#include "data/command.h"
#include "data/table.h"

namespace {
struct Stamp {
    int date = 0;
    int time = 0;
    friend auto operator<=>(const Stamp&, const Stamp&) = default;
};
Stamp registered(const Table& ver)
{
    if (ver.isEmpty()) return {};
    return {ver.field("d").asInt(), ver.field("t").asInt()};
}
}  // namespace

VersionCheckResult checkVersion(Table& ver, int buildDate, int buildTime)
{
    VersionCheckResult result;
    ver.close();
    ver.open();
    ver.first();
    result.decimalSeparator = ver.isEmpty() ? QString() : ver.field("delim").asString();
    // Without a separator a typed "1,5" would reach the server as "15": the server's own
    // separator is the safe default.
    if (result.decimalSeparator.isEmpty()) result.decimalSeparator = ".";

    const Stamp mine{buildDate, buildTime};
    if (registered(ver) < mine) {
        // Only the server's routine writes the stamp, and only forward.
        Command advance(ver.connection());
        advance.setSql("select public.ver_advance(:d, :t)");
        advance.setParam("d", buildDate);
        advance.setParam("t", buildTime);
        advance.execute();
        ver.close();
        ver.open();
        ver.first();
    }
    result.newerBuildSeen = registered(ver) > mine;
    ver.close();
    return result;
}
