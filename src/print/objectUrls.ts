// Display addresses of preview pages. Every address made here must be
// released by whoever holds it when its pictures are replaced or its view
// closes; the page bytes stay in memory until then.

export function pageUrl(png: Uint8Array): string {
  return URL.createObjectURL(new Blob([png.slice()], { type: 'image/png' }));
}

export function releasePageUrls(urls: Iterable<string | undefined>): void {
  for (const url of urls) if (url !== undefined) URL.revokeObjectURL(url);
}
