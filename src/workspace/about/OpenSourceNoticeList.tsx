import type { NoticeGroup } from './noticeTypes';

export interface OpenSourceNoticeListProps {
  appName: string;
  notices: readonly NoticeGroup[];
}

// Each licence once, with the components it covers and its full text.
export function OpenSourceNoticeList({ appName, notices }: OpenSourceNoticeListProps) {
  return (
    <div className="flex min-h-0 flex-col gap-2">
      <p className="text-xs text-ink-2">
        {appName} is built with the following open source software. Each license is shown once, with the components it
        covers.
      </p>
      <div className="max-h-[24rem] overflow-y-auto rounded-lg border border-line p-3">
        {notices.map((group) => (
          <section key={group.id} className="mb-5 last:mb-0">
            <h3 className="text-sm font-medium text-ink-1">{group.id}</h3>
            <ul className="my-2 flex flex-col gap-1">
              {group.packages.map((p) => (
                <li key={`${p.name}@${p.version}`} className="text-xs">
                  <span className="text-ink-2">{p.name}</span> <span className="text-ink-3">{p.version}</span>
                  {p.copyright !== undefined && <div className="text-[11px] text-ink-3">{p.copyright}</div>}
                </li>
              ))}
            </ul>
            <pre className="whitespace-pre-wrap rounded-md bg-surface-2 p-2 font-mono text-[11px] text-ink-3">{group.body}</pre>
          </section>
        ))}
      </div>
    </div>
  );
}
