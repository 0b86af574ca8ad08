// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the page, so that after one visit it works with no
// network. The build writes the list of files and a cache name that carries
// the version and a digest of the files: a new build installs a new cache and
// drops the old ones once it is in charge.
'use strict';
const CACHE = '@CACHE@';
const FILES = ['@FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => Promise.all(
                                keys.filter((k) => k.startsWith('skarnel-') && k !== CACHE).map((k) => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

// Cache first: the page's files never change under one cache name. The page
// has more than one address: its folder and index.html in it, each with any
// query (a fragment never reaches here); all are the one page kept as './'.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const scope = self.registration.scope;
  const page = event.request.mode === 'navigate' &&
               new URL(event.request.url).pathname === new URL('index.html', scope).pathname;
  const key = page ? scope : event.request;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(key, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
