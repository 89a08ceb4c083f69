#pragma once

// How long the client waits for the server before it shows or gives up. Deployment settings
// (connection/connect_timeout, connection/keepalive_idle, connection/wait_box_delay_ms)
// override the defaults.
struct ConnectionLimits {
    int connectTimeoutSeconds = 10;   // a server that does not answer the connect
    int keepaliveIdleSeconds = 30;    // TCP silence before the first keepalive probe
    int keepaliveIntervalSeconds = 10;
    int keepaliveCount = 3;           // unanswered probes until the connection counts as lost
    int waitBoxDelayMs = 500;         // a statement running longer shows the wait box
    int cancelGraceSeconds = 5;       // a cancelled statement not ended by then drops the connection
};
