// The game offline: this worker keeps one whole build of the page's files in
// a cache of its own, serves them from there before the network, and gives
// way to the next build only whole.
//
// tools/web/offline.py writes build/web/sw.js from this file with BUILD set:
// the build's version (a hash of its files and of this script) and each
// file's path (relative to the page) with the SHA-256 of its contents.
//
// - install: fills "vorrik-VERSION" with every file, each checked against its
//   hash; a file an older build's cache holds with the same hash is copied
//   from there, so an update downloads only what changed. The cache's own
//   list goes in last: a cache without it is unfinished.
// - While a page that an older build loaded may still fetch files (its rest
//   has not landed), this worker waits: pages say "idle" once they have all
//   they need, and the worker takes over when every open page has. Until
//   then the old worker serves the old build, whole.
// - activate: the older builds' caches go, and the open pages are taken over.
//   A failed install drops its own unfinished cache.
// - fetch: a file of this build comes from the cache; anything else, and a
//   file missing from an unfinished cache, from the network.
"use strict";

const BUILD = null; // offline.py

const PREFIX = "vorrik-";
const CACHE = PREFIX + BUILD.version;
const INDEX = "__build__.json";

function urlOf(path) {
    return new URL(path, self.registration.scope).href;
}

// The file of this build a request asks for ("" for the scope itself is the
// page), or null. The query is the page's own business (?level=3).
function pathOf(request) {
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    const path = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || BUILD.page;
    return Object.prototype.hasOwnProperty.call(BUILD.files, path) ? path : null;
}

async function sha256(buffer) {
    const bytes = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
    return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

// A body as the cache keeps it: the bytes, and the type the page needs
// (WebAssembly streams only from application/wasm).
function stored(body, type) {
    return new Response(body, { headers: type ? { "Content-Type": type } : {} });
}

// From the browser's cache first (the page has just downloaded everything),
// then from the server; either way only the bytes this build lists.
async function download(path, hash) {
    for (const mode of ["force-cache", "no-cache"]) {
        const response = await fetch(urlOf(path), { cache: mode });
        if (!response.ok) throw new Error(path + ": " + response.status);
        const body = await response.arrayBuffer();
        if ((await sha256(body)) === hash) return stored(body, response.headers.get("Content-Type"));
    }
    throw new Error(path + " on the server is not the one of build " + BUILD.version);
}

// Every finished cache's files by their hash, so an unchanged file is copied.
async function filesAtHand() {
    const byHash = new Map();
    for (const name of await caches.keys()) {
        if (!name.startsWith(PREFIX)) continue;
        const cache = await caches.open(name);
        const index = await cache.match(urlOf(INDEX));
        if (!index) continue;
        const files = (await index.json()).files || {};
        for (const path of Object.keys(files)) if (!byHash.has(files[path])) byHash.set(files[path], { cache, path });
    }
    return byHash;
}

async function install() {
    const atHand = await filesAtHand();
    // An unfinished cache of this same build (an install cut short) starts over.
    if (!(await (await caches.open(CACHE)).match(urlOf(INDEX)))) await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    let copied = 0;
    await Promise.all(
        Object.keys(BUILD.files).map(async (path) => {
            const hash = BUILD.files[path];
            const old = atHand.get(hash);
            const hit = old && (await old.cache.match(urlOf(old.path)));
            if (hit) {
                const body = await hit.arrayBuffer();
                if ((await sha256(body)) === hash) {
                    copied++;
                    return cache.put(urlOf(path), stored(body, hit.headers.get("Content-Type")));
                }
            }
            return cache.put(urlOf(path), await download(path, hash));
        })
    );
    await cache.put(urlOf(INDEX), stored(JSON.stringify(BUILD), "application/json"));
    const count = Object.keys(BUILD.files).length;
    console.log("vorrik: build " + BUILD.version + " kept offline (" + count + " files, " + copied + " unchanged)");
}

// A failed install leaves nothing behind; the next visit tries again.
self.addEventListener("install", (event) =>
    event.waitUntil(
        install().catch(async (err) => {
            await caches.delete(CACHE);
            throw err;
        })
    )
);

// Which open pages have all they need. Lost when the worker stops: a page
// that is asked says again.
const idle = new Set();

async function takeOverWhenIdle() {
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const busy = pages.filter((page) => !idle.has(page.id));
    if (busy.length === 0) return self.skipWaiting();
    busy.forEach((page) => page.postMessage("idle?"));
}

self.addEventListener("message", (event) => {
    if (event.data !== "idle" || !event.source) return;
    idle.add(event.source.id);
    event.waitUntil(takeOverWhenIdle());
});

self.addEventListener("activate", (event) =>
    event.waitUntil(
        (async () => {
            // Finished caches only: an unfinished one may be a newer build's,
            // still being filled.
            for (const name of await caches.keys()) {
                if (!name.startsWith(PREFIX) || name === CACHE) continue;
                if (await (await caches.open(name)).match(urlOf(INDEX))) await caches.delete(name);
            }
            await self.clients.claim();
        })()
    )
);

async function respond(request, path) {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(urlOf(path));
    return hit || fetch(request);
}

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const path = pathOf(event.request);
    if (path !== null) event.respondWith(respond(event.request, path));
});
