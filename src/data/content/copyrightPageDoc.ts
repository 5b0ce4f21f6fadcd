// The default text of a new copyright page.

import { serializeDoc, type DocNode } from './parseDoc';
import type { Project } from '../records/records';

export function copyrightPageDoc(project: Pick<Project, 'title' | 'author'>, year: number): string {
  const title = project.title.trim() || 'Title';
  const author = project.author.trim() || 'Author name';
  const lines = [
    title,
    `Copyright © ${String(year)} ${author}`,
    '',
    'All rights reserved. No part of this book may be reproduced in any form without written permission from the author, except for brief quotations in a review.',
    '',
    'This is a work of fiction. Names, characters, places and incidents are either the product of the author’s imagination or used fictitiously. Any resemblance to actual persons, living or dead, events or locales is entirely coincidental.',
    '',
    'First edition',
    'ISBN 000-0-0000000-0-0',
  ];
  const content = lines.map(
    (line): DocNode => (line === '' ? { type: 'paragraph' } : { type: 'paragraph', content: [{ type: 'text', text: line }] }),
  );
  return serializeDoc({ type: 'doc', content });
}
