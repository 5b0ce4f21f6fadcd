import appIcon from './app-icon.png';

export function AboutSummary({ name, version }: { name: string; version: string }) {
  return (
    <div className="flex flex-col items-center gap-2 py-2 text-center">
      <img src={appIcon} alt="" width={1024} height={1024} className="h-[4rem] w-[4rem] rounded-[1rem]" />
      <div className="font-medium text-ink-1">{name}</div>
      <div className="text-xs text-ink-3">Version {version}</div>
      <p className="max-w-[16rem] text-xs text-ink-2">
        A desktop application for writing novels. Your manuscript is stored on this machine and nowhere else.
      </p>
    </div>
  );
}
