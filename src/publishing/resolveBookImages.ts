// Pictures of the book's HTML shown in a preview: the HTML names them
// "images/" and the picture name, as inside the EPUB, and the preview swaps
// in addresses it can display.

export async function resolveBookImages(
  root: ParentNode,
  resolve: (name: string) => Promise<string | undefined>,
  token: { readonly done: boolean },
): Promise<void> {
  // Read afresh after every wait: the token changes while we wait.
  const stopped = () => token.done;
  for (const img of Array.from(root.querySelectorAll('img'))) {
    if (stopped()) return;
    const src = img.getAttribute('src') ?? '';
    if (!src.startsWith('images/')) continue;
    const address = await resolve(src.slice('images/'.length));
    // The preview may have been replaced while the address was looked up.
    if (stopped()) return;
    if (address !== undefined) img.setAttribute('src', address);
  }
}
