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
    const QString delim = ver.isEmpty() ? QString() : ver.field("delim").asString();
    // Only a point or a comma separates a fraction: any other character (a digit above all)
    // would change the number. It counts as the server's own point and is reported.
    const bool known = delim == QLatin1String(".") || delim == QLatin1String(",");
    result.decimalSeparator = known ? delim : QStringLiteral(".");
    if (!known && !delim.isEmpty()) result.refusedSeparator = delim;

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
